// The two machine-level halves of calls through a virtual table whose signature is known
// only from a generated description (System V AMD64 calling convention):
// - ComProxySlotThunks: slot thunks of proxies' virtual tables, 16 bytes apart. Each puts
//   its slot number in r11 and enters ComProxyTrampoline, which saves the argument
//   registers and hands them, with the caller's stack arguments, to ComProxyDispatch.
// - ComInvokeMethod: calls a method with its argument registers and stack arguments laid
//   out by the caller.
#if defined(__x86_64__)

    .text

    .globl ComProxyTrampoline
    .hidden ComProxyTrampoline
    .type ComProxyTrampoline, @function
ComProxyTrampoline:
    .cfi_startproc
    pushq %rbp
    .cfi_def_cfa_offset 16
    .cfi_offset %rbp, -16
    movq %rsp, %rbp
    .cfi_def_cfa_register %rbp
    subq $112, %rsp
    movq %rdi, 0(%rsp)
    movq %rsi, 8(%rsp)
    movq %rdx, 16(%rsp)
    movq %rcx, 24(%rsp)
    movq %r8, 32(%rsp)
    movq %r9, 40(%rsp)
    movsd %xmm0, 48(%rsp)
    movsd %xmm1, 56(%rsp)
    movsd %xmm2, 64(%rsp)
    movsd %xmm3, 72(%rsp)
    movsd %xmm4, 80(%rsp)
    movsd %xmm5, 88(%rsp)
    movsd %xmm6, 96(%rsp)
    movsd %xmm7, 104(%rsp)
    movq %rsp, %rdi
    leaq 48(%rsp), %rsi
    leaq 16(%rbp), %rdx
    movl %r11d, %ecx
    call ComProxyDispatch@PLT
    leave
    .cfi_def_cfa %rsp, 8
    ret
    .cfi_endproc
    .size ComProxyTrampoline, .-ComProxyTrampoline

    .globl ComProxySlotThunks
    .hidden ComProxySlotThunks
    .type ComProxySlotThunks, @function
    .p2align 4
ComProxySlotThunks:
    .set slot, 0
    .rept 1024
    .p2align 4
    movl $slot, %r11d
    jmp ComProxyTrampoline
    .set slot, slot + 1
    .endr
    .size ComProxySlotThunks, .-ComProxySlotThunks

// uint64_t ComInvokeMethod(void* function, const uint64_t* gpr, const uint64_t* sse,
//                          const uint64_t* stack, uint64_t stackCount)
    .globl ComInvokeMethod
    .hidden ComInvokeMethod
    .type ComInvokeMethod, @function
ComInvokeMethod:
    .cfi_startproc
    pushq %rbp
    .cfi_def_cfa_offset 16
    .cfi_offset %rbp, -16
    movq %rsp, %rbp
    .cfi_def_cfa_register %rbp
    pushq %rbx
    pushq %r12
    .cfi_offset %rbx, -24
    .cfi_offset %r12, -32
    movq %rdi, %r12
    movq %rsi, %r10
    movq %rdx, %r11
    movq %r8, %rax
    shlq $3, %rax
    addq $15, %rax
    andq $-16, %rax
    subq %rax, %rsp
    xorq %rax, %rax
1:
    cmpq %r8, %rax
    jae 2f
    movq (%rcx,%rax,8), %rbx
    movq %rbx, (%rsp,%rax,8)
    incq %rax
    jmp 1b
2:
    movsd 0(%r11), %xmm0
    movsd 8(%r11), %xmm1
    movsd 16(%r11), %xmm2
    movsd 24(%r11), %xmm3
    movsd 32(%r11), %xmm4
    movsd 40(%r11), %xmm5
    movsd 48(%r11), %xmm6
    movsd 56(%r11), %xmm7
    movq 0(%r10), %rdi
    movq 8(%r10), %rsi
    movq 16(%r10), %rdx
    movq 24(%r10), %rcx
    movq 32(%r10), %r8
    movq 40(%r10), %r9
    movl $8, %eax
    call *%r12
    leaq -16(%rbp), %rsp
    popq %r12
    popq %rbx
    popq %rbp
    .cfi_def_cfa %rsp, 8
    ret
    .cfi_endproc
    .size ComInvokeMethod, .-ComInvokeMethod

#else
#error "the object layer's call thunks are written for x86-64 only"
#endif

    .section .note.GNU-stack,"",@progbits
